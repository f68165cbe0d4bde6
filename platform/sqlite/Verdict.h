// What the opening of a database file found: a sound file, a damaged one (with the reason,
// for the report), or a failure that says nothing about the file (a lock held too long, a
// full disk), with its error code.
#pragma once

#include "core/WinTypes.h"

#include <string>

namespace platform::sqlite {

struct Verdict {
    enum class Kind { Sound, Damaged, Failed };

    Kind kind = Kind::Sound;
    std::string reason;
    DWORD error = ERROR_SUCCESS;

    static Verdict Sound() { return {}; }
    static Verdict Damaged(std::string reason) { return {Kind::Damaged, std::move(reason), ERROR_BADDB}; }
    static Verdict Failed(DWORD error) { return {Kind::Failed, {}, error}; }
    // From a failed SQLite call: damage when the result says so, otherwise a failure.
    static Verdict FromResult(int result, const std::string& what, bool writing);

    bool IsSound() const { return kind == Kind::Sound; }
};

}  // namespace platform::sqlite
