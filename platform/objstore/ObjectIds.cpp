#include "objstore/ObjectIds.h"

#include "objstore/OidCeiling.h"

namespace platform::objstore {

using sqlite::Statement;

namespace {

constexpr const char kPeek[] = "SELECT value FROM ce_meta WHERE key = 'next_oid'";
constexpr const char kAdvance[] = "UPDATE ce_meta SET value = value + 1 WHERE key = 'next_oid'";
// 0 is no object and 0xFFFFFFFF looks like an invalid handle to callers that mix them up.
constexpr ULONGLONG kLastOid = 0xFFFFFFFEull;

}  // namespace

ULONGLONG ObjectIds::Peek()
{
    Statement statement = connection_.Prepare(kPeek);
    return statement.Step() ? static_cast<ULONGLONG>(statement.Integer(0)) : 0;
}

CEOID ObjectIds::Next()
{
    ULONGLONG next = Peek();
    if (next == 0 || next > kLastOid || !OidCeiling(connection_.FilePath()).Cover(next))
        return 0;
    Statement advance = connection_.Prepare(kAdvance);
    advance.Step();
    return advance.Done() ? static_cast<CEOID>(next) : 0;
}

}  // namespace platform::objstore
