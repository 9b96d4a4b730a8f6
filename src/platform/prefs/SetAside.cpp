/*
 * Moves a file out of the way under a numbered name in its own folder. Both public functions share
 * SetAside, which first finds a number free for the file and its companions alike, then renames
 * the companions that exist, and the file last. A failed rename throws, so the renames after it
 * are not tried.
 */
#include "platform/prefs/SetAside.h"

#include <span>
#include <string>
#include <system_error>

#include "platform/prefs/Preferences.h"

namespace zephyl::prefs {
namespace {

// SQLite finds a database's journal and shared memory by these suffixes of its name.
constexpr const char* kDatabaseCompanions[] = {"-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}

bool AnyExists(const std::filesystem::path& base, std::span<const char* const> companions) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link with a missing target still counts as taking
    // the name.
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ignored))) return true;
    for (const char* companion : companions)
        if (std::filesystem::exists(
                std::filesystem::symlink_status(WithSuffix(base, companion), ignored)))
            return true;
    return false;
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        throw PreferencesError("data folder: cannot move " + from.string() +
                               " aside: " + error.message());
}

std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view label,
                               std::span<const char* const> companions) {
    std::filesystem::path target;
    // Rename would silently replace an existing file, so a name counts as free only with its
    // companions: for "a.db" and label "old", a lone "a.db.old-1-wal" moves the choice on to
    // "a.db.old-2".
    for (int n = 1; target.empty() || AnyExists(target, companions); ++n) {
        std::string suffix(1, '.');
        suffix.append(label).append("-").append(std::to_string(n));
        target = WithSuffix(file, suffix);
    }
    // The companions first: a journal left beside a fresh database would be replayed into it.
    std::error_code ignored;
    for (const char* companion : companions)
        if (std::filesystem::exists(
                std::filesystem::symlink_status(WithSuffix(file, companion), ignored)))
            Rename(WithSuffix(file, companion), WithSuffix(target, companion));
    Rename(file, target);
    return target;
}

}  // namespace

std::filesystem::path SetAsideFile(const std::filesystem::path& file, std::string_view label) {
    return SetAside(file, label, {});
}

std::filesystem::path SetAsideDatabase(const std::filesystem::path& file, std::string_view label) {
    return SetAside(file, label, kDatabaseCompanions);
}

}  // namespace zephyl::prefs
