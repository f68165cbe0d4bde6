/*
 * Builds a verdict from a failed SQLite call, adding SQLite's own text for the code to the reason
 * for damage.
 */
#include "sqlite/Verdict.h"

#include "sqlite/ResultCodes.h"

#include <sqlite3.h>

namespace platform::sqlite {

Verdict Verdict::FromResult(int result, const std::string& what, bool writing)
{
    if (IsDamage(result))
        return Damaged(what + " (" + sqlite3_errstr(result) + ")");
    return Failed(ErrorFromResult(result, writing));
}

}  // namespace platform::sqlite
