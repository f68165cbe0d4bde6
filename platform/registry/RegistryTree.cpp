#include "registry/RegistryTree.h"

#include "registry/KeyPath.h"
#include "registry/SqlStatement.h"

namespace platform::registry {

LONG RegistryTree::CheckKey(KeyId key)
{
    SqlStatement query(transaction_.Db(), "SELECT 1 FROM keys WHERE id = ?1");
    query.BindInt(1, key);
    int result = query.Step();
    if (result == SQLITE_ROW)
        return ERROR_SUCCESS;
    return result == SQLITE_DONE ? ERROR_KEY_DELETED : transaction_.Fail(result);
}

LONG RegistryTree::FindSubkey(KeyId parent, std::u16string_view name, KeyId* subkey)
{
    SqlStatement query(transaction_.Db(), "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2");
    query.BindInt(1, parent);
    query.BindName(2, FoldName(name));
    int result = query.Step();
    if (result == SQLITE_ROW) {
        *subkey = query.ColumnInt(0);
        return ERROR_SUCCESS;
    }
    return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : transaction_.Fail(result);
}

LONG RegistryTree::AddSubkey(KeyId parent, std::u16string_view name, KeyId* subkey)
{
    SqlStatement insert(transaction_.Db(), "INSERT INTO keys(parent, name, folded) VALUES (?1, ?2, ?3)");
    insert.BindInt(1, parent);
    insert.BindName(2, name);
    insert.BindName(3, FoldName(name));
    int result = insert.Step();
    if (result != SQLITE_DONE)
        return transaction_.Fail(result);
    *subkey = sqlite3_last_insert_rowid(transaction_.Db());
    return ERROR_SUCCESS;
}

// The key's subtree is gathered by one recursive query, then its values and its keys go.
LONG RegistryTree::DeleteKeyTree(KeyId key)
{
    static const char* const kDeletes[] = {
        "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
        "DELETE FROM key_values WHERE key_id IN tree",
        "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
        "DELETE FROM keys WHERE id IN tree",
    };
    for (const char* sql : kDeletes) {
        SqlStatement erase(transaction_.Db(), sql);
        erase.BindInt(1, key);
        int result = erase.Step();
        if (result != SQLITE_DONE)
            return transaction_.Fail(result);
    }
    return ERROR_SUCCESS;
}

LONG RegistryTree::SubkeyAt(KeyId parent, DWORD index, std::u16string* name)
{
    SqlStatement query(transaction_.Db(), "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded LIMIT 1 OFFSET ?2");
    query.BindInt(1, parent);
    query.BindInt(2, index);
    int result = query.Step();
    if (result == SQLITE_ROW) {
        *name = query.ColumnName(0);
        return ERROR_SUCCESS;
    }
    return result == SQLITE_DONE ? ERROR_NO_MORE_ITEMS : transaction_.Fail(result);
}

LONG RegistryTree::ReadValue(KeyId key, std::u16string_view name, StoredValue* value)
{
    SqlStatement query(transaction_.Db(), "SELECT name, type, data FROM key_values WHERE key_id = ?1 AND folded = ?2");
    query.BindInt(1, key);
    query.BindName(2, FoldName(name));
    int result = query.Step();
    if (result == SQLITE_ROW)
        return ReadValueRow(query, value);
    return result == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : transaction_.Fail(result);
}

// A value keeps the case of its name as first written; a later write with another case
// changes only its type and data.
LONG RegistryTree::WriteValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size)
{
    SqlStatement upsert(transaction_.Db(),
                        "INSERT INTO key_values(key_id, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
                        "ON CONFLICT(key_id, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
    upsert.BindInt(1, key);
    upsert.BindName(2, name);
    upsert.BindName(3, FoldName(name));
    upsert.BindInt(4, type);
    upsert.BindBytes(5, data, size);
    int result = upsert.Step();
    return result == SQLITE_DONE ? ERROR_SUCCESS : transaction_.Fail(result);
}

LONG RegistryTree::DeleteValue(KeyId key, std::u16string_view name)
{
    SqlStatement erase(transaction_.Db(), "DELETE FROM key_values WHERE key_id = ?1 AND folded = ?2");
    erase.BindInt(1, key);
    erase.BindName(2, FoldName(name));
    int result = erase.Step();
    if (result != SQLITE_DONE)
        return transaction_.Fail(result);
    return sqlite3_changes(transaction_.Db()) > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegistryTree::ValueAt(KeyId key, DWORD index, StoredValue* value)
{
    SqlStatement query(transaction_.Db(),
                       "SELECT name, type, data FROM key_values WHERE key_id = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
    query.BindInt(1, key);
    query.BindInt(2, index);
    int result = query.Step();
    if (result == SQLITE_ROW)
        return ReadValueRow(query, value);
    return result == SQLITE_DONE ? ERROR_NO_MORE_ITEMS : transaction_.Fail(result);
}

// The file is outside input: a type that is not a 32-bit number (only a file changed by
// another program can hold one) is reported as a damaged registry rather than cut short.
LONG RegistryTree::ReadValueRow(SqlStatement& row, StoredValue* value)
{
    sqlite3_int64 type = row.ColumnInt(1);
    if (type < 0 || type > 0xFFFFFFFFll)
        return ERROR_BADDB;
    value->name = row.ColumnName(0);
    value->type = static_cast<DWORD>(type);
    size_t size = 0;
    const BYTE* bytes = row.ColumnBytes(2, &size);
    value->data.assign(bytes, bytes + size);
    return ERROR_SUCCESS;
}

}  // namespace platform::registry
