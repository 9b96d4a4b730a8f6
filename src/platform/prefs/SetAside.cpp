#include "platform/prefs/SetAside.h"

#include <string>
#include <system_error>

#include "platform/prefs/Preferences.h"

namespace zephyl::prefs {
namespace {

// SQLite finds a database's journal and shared memory by these suffixes of its name.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}

bool AnyExists(const std::filesystem::path& base) {
    std::error_code ignored;
    if (std::filesystem::exists(base, ignored)) return true;
    for (const char* companion : kCompanions)
        if (std::filesystem::exists(WithSuffix(base, companion), ignored)) return true;
    return false;
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        throw PreferencesError("preferences: cannot move " + from.string() +
                               " aside: " + error.message());
}

}  // namespace

std::filesystem::path SetAsideDatabase(const std::filesystem::path& file) {
    std::filesystem::path target;
    for (int n = 1; target.empty() || AnyExists(target); ++n)
        target = WithSuffix(file, ".damaged-" + std::to_string(n));
    // The journal first: a journal left beside a fresh database would be replayed into it.
    std::error_code ignored;
    for (const char* companion : kCompanions)
        if (std::filesystem::exists(WithSuffix(file, companion), ignored))
            Rename(WithSuffix(file, companion), WithSuffix(target, companion));
    Rename(file, target);
    return target;
}

}  // namespace zephyl::prefs
