// What SQLite would make of a database's write-ahead log when it next opens the database
// after an unclean end. SQLite silently drops a log whose header is not intact, and every
// frame from the first one that fails its checksum on; when that drops a committed
// transaction, the database loses confirmed changes without a word. This check says so
// first, so the files can be kept aside instead.
#pragma once

#include <string>

namespace platform::sqlite {

class WalCheck {
public:
    // Empty when the log is absent or empty, or when SQLite would keep every committed
    // transaction in it; otherwise what is wrong. Frames after a broken one that carry no
    // commit are an unfinished write and are dropped rightly; so are frames of an earlier
    // generation of the log. A log of fewer bytes than its header holds no frames.
    static std::string Problem(const std::string& walPath);

private:
    static std::string Scan(int fd);
};

}  // namespace platform::sqlite
