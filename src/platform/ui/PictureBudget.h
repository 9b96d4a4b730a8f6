#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Texture.h"

namespace zephyl::ui {

// One limit on the decoded pixels of every picture the UI holds at run time (downloaded images,
// web views' pictures), so that no amount of pictures, however large, can exhaust the memory:
// a picture that finds no room shows its placeholder instead.
//
// Room is set aside before a picture is decoded, for what its decoder takes at its peak, and
// shrinks to its pixels once they are decoded; those count until the last reference to them
// goes. Holders claim the pictures they keep and say whether each shows; when room is wanted,
// the pictures not shown are released, the one shown least recently first: their holder lets
// go of them, and loads them again once they show again.
//
// Reserving and claims belong to the main loop; a room may be filled, and pictures let go of,
// on any thread.
class PictureBudget {
    struct State;

public:
    // Room for a few pictures of the largest size decoded (4096 × 4096 pixels, 64 MiB each),
    // or for some sixty as wide and as tall as a phone's screen.
    static constexpr std::size_t kDefaultBytes = 256u << 20;

    explicit PictureBudget(std::size_t limit = kDefaultBytes);
    ~PictureBudget();
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // Bytes set aside for one picture while it is decoded; given back when dropped unfilled.
    class Room {
    public:
        Room(Room&& other) noexcept;
        Room& operator=(Room&& other) noexcept;
        ~Room();

        std::size_t Bytes() const { return bytes_; }
        // The decoded pixels as a picture counted in the budget until its last holder lets go
        // of it; the room becomes the pixels' own size.
        std::shared_ptr<const Texture> Fill(Texture pixels) &&;

    private:
        friend class PictureBudget;
        Room(std::shared_ptr<State> state, std::size_t bytes);

        std::shared_ptr<State> state_;
        std::size_t bytes_ = 0;
    };

    // A holder's hold on a picture it keeps. It starts shown; ending it (or letting the budget
    // release it) stops nothing else: the pixels count until their last reference goes.
    class Claim {
    public:
        Claim() = default;
        Claim(Claim&& other) noexcept;
        Claim& operator=(Claim&& other) noexcept;
        ~Claim();

        // Whether the holder shows the picture now. Only a claim not shown may be released.
        void SetShown(bool shown);
        // Whether it still holds: made by the budget, and not released or ended since.
        bool Holds() const;

    private:
        friend class PictureBudget;
        Claim(std::shared_ptr<State> state, std::uint64_t id);
        void End();

        std::shared_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    // Room for `bytes`, made when need be by releasing pictures not shown, least recently shown
    // first; none when even releasing all of them would leave too little. A release runs its
    // holder's callback before this returns.
    std::optional<Room> Reserve(std::size_t bytes);
    // Claims a picture of `bytes` for its holder: `release` runs (from Reserve, on the main loop)
    // when the budget wants its room back; the holder then lets go of every reference it has to
    // it, and the claim holds no more.
    Claim ClaimPicture(std::size_t bytes, std::function<void()> release);
    // Whether Reserve(bytes) could make room now, releasing what it may.
    bool CouldMakeRoom(std::size_t bytes) const;

    std::size_t Limit() const { return limit_; }
    // Rooms set aside and pixels still referenced; the most they have taken at once.
    std::size_t Used() const;
    std::size_t Peak() const;
    // Counts what may have made room: bytes given back, and claims no longer shown. A holder
    // refused room asks again only once this has changed.
    std::uint64_t Changes() const;

private:
    std::size_t limit_;
    std::shared_ptr<State> state_;
};

}  // namespace zephyl::ui
