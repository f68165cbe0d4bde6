#include "registry/RegistryTree.h"

#include "registry/KeyPath.h"

namespace platform::registry {

using sqlite::Statement;

namespace {

constexpr const char kKeyExists[] = "SELECT 1 FROM keys WHERE id = ?1";
constexpr const char kFindSubkey[] = "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2";
constexpr const char kAddSubkey[] = "INSERT INTO keys(parent, name, folded) VALUES (?1, ?2, ?3)";
// The key's subtree is gathered by one recursive query, then its values and its keys go.
constexpr const char kDeleteTreeValues[] =
    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
    "DELETE FROM key_values WHERE key_id IN tree";
constexpr const char kDeleteTreeKeys[] =
    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
    "DELETE FROM keys WHERE id IN tree";
constexpr const char kSubkeyAt[] = "SELECT name FROM keys WHERE parent = ?1 ORDER BY folded LIMIT 1 OFFSET ?2";
constexpr const char kReadValue[] = "SELECT name, type, data FROM key_values WHERE key_id = ?1 AND folded = ?2";
constexpr const char kWriteValue[] =
    "INSERT INTO key_values(key_id, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key_id, folded) DO UPDATE SET type = excluded.type, data = excluded.data";
constexpr const char kSameValue[] =
    "SELECT 1 FROM key_values WHERE key_id = ?1 AND folded = ?2 AND type = ?3 AND data = ?4";
constexpr const char kDeleteValue[] = "DELETE FROM key_values WHERE key_id = ?1 AND folded = ?2";
constexpr const char kValueAt[] =
    "SELECT name, type, data FROM key_values WHERE key_id = ?1 ORDER BY id LIMIT 1 OFFSET ?2";

}  // namespace

LONG RegistryTree::CheckKey(KeyId key)
{
    Statement query = transaction_.Db().Prepare(kKeyExists);
    query.Bind(1, key);
    if (query.Step())
        return ERROR_SUCCESS;
    return query.Done() ? ERROR_KEY_DELETED : transaction_.Fail(query.Result());
}

LONG RegistryTree::FindSubkey(KeyId parent, std::u16string_view name, KeyId* subkey)
{
    Statement query = transaction_.Db().Prepare(kFindSubkey);
    query.Bind(1, parent).BindName(2, FoldName(name));
    if (query.Step()) {
        *subkey = query.Integer(0);
        return ERROR_SUCCESS;
    }
    return query.Done() ? ERROR_FILE_NOT_FOUND : transaction_.Fail(query.Result());
}

LONG RegistryTree::AddSubkey(KeyId parent, std::u16string_view name, KeyId* subkey)
{
    Statement insert = transaction_.Db().Prepare(kAddSubkey);
    insert.Bind(1, parent).BindName(2, name).BindName(3, FoldName(name)).Step();
    if (!insert.Done())
        return transaction_.Fail(insert.Result());
    *subkey = transaction_.Db().LastInsertRowid();
    return ERROR_SUCCESS;
}

LONG RegistryTree::DeleteKeyTree(KeyId key)
{
    for (const char* sql : {kDeleteTreeValues, kDeleteTreeKeys}) {
        Statement erase = transaction_.Db().Prepare(sql);
        erase.Bind(1, key).Step();
        if (!erase.Done())
            return transaction_.Fail(erase.Result());
    }
    return ERROR_SUCCESS;
}

LONG RegistryTree::SubkeyAt(KeyId parent, DWORD index, std::u16string* name)
{
    Statement query = transaction_.Db().Prepare(kSubkeyAt);
    query.Bind(1, parent).Bind(2, LONGLONG{index});
    if (query.Step()) {
        *name = query.Name(0);
        return ERROR_SUCCESS;
    }
    return query.Done() ? ERROR_NO_MORE_ITEMS : transaction_.Fail(query.Result());
}

LONG RegistryTree::ReadValue(KeyId key, std::u16string_view name, StoredValue* value)
{
    Statement query = transaction_.Db().Prepare(kReadValue);
    query.Bind(1, key).BindName(2, FoldName(name));
    if (query.Step())
        return ReadValueRow(query, value);
    return query.Done() ? ERROR_FILE_NOT_FOUND : transaction_.Fail(query.Result());
}

// A value keeps the case of its name as first written; a later write with another case
// changes only its type and data. A write of the type and bytes already stored is not made:
// even a no-op upsert touches the table's sequence row, and its commit would cost a sync
// (programs save every setting at exit, most of them unchanged).
LONG RegistryTree::WriteValue(KeyId key, std::u16string_view name, DWORD type, const BYTE* data, DWORD size)
{
    std::u16string folded = FoldName(name);
    std::span<const BYTE> bytes(data, size);
    Statement same = transaction_.Db().Prepare(kSameValue);
    same.Bind(1, key).BindName(2, folded).Bind(3, LONGLONG{type}).Bind(4, bytes);
    if (same.Step())
        return ERROR_SUCCESS;
    if (!same.Done())
        return transaction_.Fail(same.Result());
    Statement upsert = transaction_.Db().Prepare(kWriteValue);
    upsert.Bind(1, key).BindName(2, name).BindName(3, folded).Bind(4, LONGLONG{type});
    upsert.Bind(5, bytes).Step();
    return upsert.Done() ? ERROR_SUCCESS : transaction_.Fail(upsert.Result());
}

LONG RegistryTree::DeleteValue(KeyId key, std::u16string_view name)
{
    Statement erase = transaction_.Db().Prepare(kDeleteValue);
    erase.Bind(1, key).BindName(2, FoldName(name)).Step();
    if (!erase.Done())
        return transaction_.Fail(erase.Result());
    return transaction_.Db().Changes() > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegistryTree::ValueAt(KeyId key, DWORD index, StoredValue* value)
{
    Statement query = transaction_.Db().Prepare(kValueAt);
    query.Bind(1, key).Bind(2, LONGLONG{index});
    if (query.Step())
        return ReadValueRow(query, value);
    return query.Done() ? ERROR_NO_MORE_ITEMS : transaction_.Fail(query.Result());
}

// The file is outside input: a type that is not a 32-bit number (only a file changed by
// another program can hold one) is reported as a damaged registry rather than cut short.
LONG RegistryTree::ReadValueRow(Statement& row, StoredValue* value)
{
    LONGLONG type = row.Integer(1);
    if (type < 0 || type > 0xFFFFFFFFll)
        return ERROR_BADDB;
    value->name = row.Name(0);
    value->type = static_cast<DWORD>(type);
    std::span<const BYTE> bytes = row.Bytes(2);
    value->data.assign(bytes.begin(), bytes.end());
    return ERROR_SUCCESS;
}

}  // namespace platform::registry
