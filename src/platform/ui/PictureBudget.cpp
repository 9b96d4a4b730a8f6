#include "platform/ui/PictureBudget.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "platform/ui/Sprite.h"

namespace zephyl::ui {

// Shared by the budget, its rooms, claims and pictures, so that any of them may outlive the
// others (a picture let go of on a decoder thread after the UI has ended).
struct PictureBudget::State {
    struct Held {
        std::function<void()> release;
        std::size_t bytes = 0;
        bool shown = true;
        std::uint64_t hiddenAt = 0;  // when it stopped showing: the least is released first
    };

    explicit State(std::size_t limit) : limit(limit) {}

    // Counts `give` bytes fewer and `take` more as used.
    void Change(std::size_t give, std::size_t take) {
        const std::lock_guard lock(mutex);
        used = used - give + take;
        peak = std::max(peak, used);
        if (give > take) changes.fetch_add(1, std::memory_order_relaxed);
    }

    const std::size_t limit;
    std::mutex mutex;
    std::size_t used = 0;
    std::size_t peak = 0;
    std::atomic<std::uint64_t> changes{0};
    // Claims belong to the main loop, as the mutex guards only the counts.
    std::map<std::uint64_t, Held> claims;
    std::size_t hiddenBytes = 0;  // of the claims not shown

    // Takes a claim out, before its release runs or as it ends.
    std::function<void()> Remove(std::map<std::uint64_t, Held>::iterator held) {
        if (!held->second.shown) hiddenBytes -= held->second.bytes;
        std::function<void()> release = std::move(held->second.release);
        claims.erase(held);
        return release;
    }
    std::uint64_t nextClaim = 1;
    std::uint64_t clock = 0;
};

PictureBudget::PictureBudget(std::size_t limit)
    : limit_(limit), state_(std::make_shared<State>(limit)) {}

PictureBudget::~PictureBudget() = default;

std::optional<PictureBudget::Room> PictureBudget::Reserve(std::size_t bytes) {
    if (bytes > limit_) return std::nullopt;
    for (;;) {
        {
            const std::lock_guard lock(state_->mutex);
            if (state_->used + bytes <= limit_) {
                state_->used += bytes;
                state_->peak = std::max(state_->peak, state_->used);
                return Room(state_, bytes);
            }
        }
        auto oldest = state_->claims.end();
        for (auto it = state_->claims.begin(); it != state_->claims.end(); ++it)
            if (!it->second.shown &&
                (oldest == state_->claims.end() || it->second.hiddenAt < oldest->second.hiddenAt))
                oldest = it;
        if (oldest == state_->claims.end()) return std::nullopt;
        // Taken out first: the holder may end its claim, or claim anew, as it lets go.
        const std::function<void()> release = state_->Remove(oldest);
        release();
    }
}

PictureBudget::Claim PictureBudget::ClaimPicture(std::size_t bytes, std::function<void()> release) {
    const std::uint64_t id = state_->nextClaim++;
    state_->claims.emplace(id, State::Held{std::move(release), bytes});
    return Claim(state_, id);
}

bool PictureBudget::CouldMakeRoom(std::size_t bytes) const {
    const std::lock_guard lock(state_->mutex);
    const std::size_t kept = state_->used - std::min(state_->used, state_->hiddenBytes);
    return bytes <= limit_ && kept + bytes <= limit_;
}

std::size_t PictureBudget::Used() const {
    const std::lock_guard lock(state_->mutex);
    return state_->used;
}

std::size_t PictureBudget::Peak() const {
    const std::lock_guard lock(state_->mutex);
    return state_->peak;
}

std::uint64_t PictureBudget::Changes() const {
    return state_->changes.load(std::memory_order_relaxed);
}

PictureBudget::Room::Room(std::shared_ptr<State> state, std::size_t bytes)
    : state_(std::move(state)), bytes_(bytes) {}

PictureBudget::Room::Room(Room&& other) noexcept
    : state_(std::move(other.state_)), bytes_(std::exchange(other.bytes_, 0)) {}

PictureBudget::Room& PictureBudget::Room::operator=(Room&& other) noexcept {
    if (this == &other) return *this;
    if (state_) state_->Change(bytes_, 0);
    state_ = std::move(other.state_);
    bytes_ = std::exchange(other.bytes_, 0);
    return *this;
}

PictureBudget::Room::~Room() {
    if (state_) state_->Change(bytes_, 0);
}

std::shared_ptr<const Texture> PictureBudget::Room::Fill(Texture pixels) && {
    auto owned = std::make_unique<Texture>(std::move(pixels));
    const std::size_t bytes = owned->Bytes();
    std::shared_ptr<State> state = std::move(state_);
    state->Change(std::exchange(bytes_, 0), bytes);
    // From here the picture's deleter gives its bytes back, even when making it fails.
    return std::shared_ptr<const Texture>(owned.release(), [state, bytes](const Texture* texture) {
        delete texture;
        state->Change(bytes, 0);
    });
}

PictureBudget::Claim::Claim(std::shared_ptr<State> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

PictureBudget::Claim::Claim(Claim&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

PictureBudget::Claim& PictureBudget::Claim::operator=(Claim&& other) noexcept {
    if (this == &other) return *this;
    End();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
    return *this;
}

PictureBudget::Claim::~Claim() { End(); }

void PictureBudget::Claim::End() {
    if (state_)
        if (const auto held = state_->claims.find(id_); held != state_->claims.end())
            state_->Remove(held);
    state_.reset();
    id_ = 0;
}

bool PictureBudget::Claim::Holds() const { return state_ && state_->claims.contains(id_); }

void PictureBudget::Claim::SetShown(bool shown) {
    if (!state_) return;
    const auto held = state_->claims.find(id_);
    if (held == state_->claims.end() || held->second.shown == shown) return;
    held->second.shown = shown;
    if (shown) {
        state_->hiddenBytes -= held->second.bytes;
        return;
    }
    state_->hiddenBytes += held->second.bytes;
    held->second.hiddenAt = ++state_->clock;
    state_->changes.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace zephyl::ui
