#include "tasklist/SortRanks.h"

#include "core/WideText.h"
#include "tasklist/TaskRowList.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kFirstSlots = 64;
constexpr int kDeepestRun = 32;

// A signed number as an unsigned one of the same order.
std::uint64_t Biased(LONG value)
{
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

bool IsText(int type)
{
    return type == kColumnSubject || type == kColumnCategories;
}

const WCHAR* FoldedText(const TaskRow& row, int type)
{
    return type == kColumnSubject ? row.FoldedSubject() : row.FoldedCategories();
}

// The first four code units, the first in the highest bits, zeros after the terminator: the
// numbers order as the texts' beginnings do under wcscmp.
std::uint64_t Prefix(const WCHAR* text)
{
    std::uint64_t prefix = 0;
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        WCHAR unit = ended ? WCHAR() : text[i];
        ended = ended || !unit;
        prefix = prefix << 16 | static_cast<std::uint16_t>(unit);
    }
    return prefix;
}

template <class T>
bool Grow(T*& array, std::size_t& capacity, std::size_t wanted)
{
    if (wanted <= capacity)
        return true;
    std::size_t size = std::max(wanted, capacity + capacity / 2);
    T* fresh = new (std::nothrow) T[size];
    if (!fresh)
        return false;
    delete[] array;
    array = fresh;
    capacity = size;
    return true;
}

}  // namespace

SortRanks::~SortRanks()
{
    delete[] rows_;
    delete[] keys_;
    ::operator delete(records_);
    delete[] ranks_;
    delete[] texts_;
    delete[] slots_;
}

std::uint64_t SortRanks::SortValue(const TaskRow& row, int type, int direction)
{
    std::uint64_t value = 0;
    switch (type) {
    case kColumnComplete:
        value = Biased(row.complete);
        break;
    case kColumnImportance:
        value = Biased(row.importance);
        break;
    case kColumnStartDate:
        value = row.startTicks;
        break;
    case kColumnDueDate:
        value = row.dueTicks;
        break;
    case kColumnSensitivity:
        value = Biased(row.sensitivity);
        break;
    default:
        return 0;
    }
    return direction == kSortAscending ? value : ~value;
}

// The arrays grow by half again at least, so a list that gains a row at a time between
// sorts does not allocate at every sort.
bool SortRanks::Reserve(std::size_t rows, int keys)
{
    std::size_t rowCapacity = rowCapacity_;
    std::size_t capacities[4] = {rowCapacity, rowCapacity, rowCapacity, rowCapacity};
    if (!Grow(rows_, capacities[0], rows) || !Grow(keys_, capacities[1], rows) || !Grow(ranks_, capacities[2], rows) ||
        !Grow(texts_, capacities[3], rows))
        return false;
    rowCapacity_ = *std::min_element(capacities, capacities + 4);
    std::size_t bytes = rowCapacity_ * (sizeof(std::uint64_t) * (static_cast<std::size_t>(keys) + 1));
    if (bytes > recordBytes_) {
        void* records = ::operator new(bytes, std::nothrow);
        if (!records)
            return false;
        ::operator delete(records_);
        records_ = records;
        recordBytes_ = bytes;
    }
    std::size_t slots = kFirstSlots;
    while (slots * 3 < rows * 4)
        slots *= 2;
    if (slots > slotCapacity_) {
        Slot* fresh = new (std::nothrow) Slot[slots];
        if (!fresh)
            return false;
        delete[] slots_;
        slots_ = fresh;
        slotCapacity_ = slots;
    }
    return true;
}

// Each distinct text gets its place among the column's sorted texts as its number. The
// texts are sorted four code units at a time, as numbers: by their first four, then each
// run that shares them by the next four, and so on, so texts are never compared as wholes.
void SortRanks::RankTexts(int type)
{
    for (std::size_t i = 0; i < count_; ++i) {
        const WCHAR* text = FoldedText(*rows_[i], type);
        texts_[i] = TextEntry{Prefix(text), text, static_cast<std::uint32_t>(i)};
    }
    std::uint32_t rank = 0;
    RankRun(texts_, texts_ + count_, 0, 0, rank);
}

// The entries of [first, last) share their first `depth` code units and have their prefix
// from there. Runs nested deeper than kDeepestRun (texts that share hundreds of code units
// and part one at a time) are sorted by comparing the rest of the texts instead.
void SortRanks::RankRun(TextEntry* first, TextEntry* last, std::size_t depth, int level, std::uint32_t& rank)
{
    if (first == last)
        return;
    auto byPrefix = [](const TextEntry& a, const TextEntry& b) { return a.prefix < b.prefix; };
    for (;;) {
        std::sort(first, last, byPrefix);
        bool oneRun = first->prefix == (last - 1)->prefix;
        if (!oneRun || !(first->prefix & 0xFFFF) || last - first == 1)
            break;
        depth += 4;  // all alike so far and going on: look further along
        for (TextEntry* entry = first; entry != last; ++entry)
            entry->prefix = Prefix(entry->text + depth);
    }
    for (TextEntry* run = first; run != last;) {
        TextEntry* end = run + 1;
        while (end != last && end->prefix == run->prefix)
            ++end;
        if (end - run == 1 || !(run->prefix & 0xFFFF)) {
            for (TextEntry* entry = run; entry != end; ++entry)
                ranks_[entry->row] = rank;
            ++rank;
        } else if (level < kDeepestRun) {
            for (TextEntry* entry = run; entry != end; ++entry)
                entry->prefix = Prefix(entry->text + depth + 4);
            RankRun(run, end, depth + 4, level + 1, rank);
        } else {
            RankByComparing(run, end, depth + 4, rank);
        }
        run = end;
    }
}

void SortRanks::RankByComparing(TextEntry* first, TextEntry* last, std::size_t depth, std::uint32_t& rank)
{
    auto compare = [depth](const TextEntry& a, const TextEntry& b) { return wcscmp(a.text + depth, b.text + depth); };
    std::sort(first, last, [&compare](const TextEntry& a, const TextEntry& b) { return compare(a, b) < 0; });
    for (TextEntry* entry = first; entry != last; ++entry) {
        if (entry != first && compare(entry[-1], *entry))
            ++rank;
        ranks_[entry->row] = rank;
    }
    ++rank;
}

// The records are sorted whole, with the number of keys known to the compiler, so that a
// comparison reads one record and not a row number and then its values elsewhere.
template <int Keys>
void SortRanks::RankRecords(const SortKey* keys)
{
    static_assert(sizeof(Record<Keys>) == sizeof(std::uint64_t) * (Keys + 1), "Reserve's size of a record");
    Record<Keys>* records = static_cast<Record<Keys>*>(records_);
    for (std::size_t i = 0; i < count_; ++i)
        records[i].row = static_cast<std::uint32_t>(i);
    for (int column = 0; column < Keys; ++column) {
        const SortKey& key = keys[Keys - 1 - column];
        if (!IsText(key.type))
            continue;
        RankTexts(key.type);
        for (std::size_t i = 0; i < count_; ++i)
            records[i].value[column] = key.direction == kSortAscending ? ranks_[i] : ~std::uint64_t(ranks_[i]);
    }
    // The other columns in one pass over the rows.
    for (std::size_t i = 0; i < count_; ++i) {
        const TaskRow& row = *rows_[i];
        for (int column = 0; column < Keys; ++column) {
            const SortKey& key = keys[Keys - 1 - column];
            if (!IsText(key.type))
                records[i].value[column] = SortValue(row, key.type, key.direction);
        }
    }
    auto before = [](const Record<Keys>& a, const Record<Keys>& b) {
        for (int k = 0; k < Keys; ++k)
            if (a.value[k] != b.value[k])
                return a.value[k] < b.value[k];
        return false;
    };
    std::sort(records, records + count_, before);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        if (i > 0 && before(records[i - 1], records[i]))
            ++rank;
        ranks_[records[i].row] = rank;
    }
}

bool SortRanks::Build(const TaskRowList& rows, const SortKey* keys, int count)
{
    ready_ = false;
    if (count < 1 || count > kSortKeyCount)
        return false;
    if (builtVersion_ == rows.Version() && SameKeys(keys, count)) {
        ready_ = true;
        return true;
    }
    builtVersion_ = 0;
    std::size_t wanted = rows.Count() > 0 ? static_cast<std::size_t>(rows.Count()) : 0;
    if (!Reserve(wanted, count))
        return false;
    count_ = 0;
    for (const TaskRow* row = rows.First(); row && count_ < wanted; row = row->next) {
        keys_[count_] = row->key;
        rows_[count_++] = row;
    }
    switch (count) {
    case 1: RankRecords<1>(keys); break;
    case 2: RankRecords<2>(keys); break;
    case 3: RankRecords<3>(keys); break;
    case 4: RankRecords<4>(keys); break;
    case 5: RankRecords<5>(keys); break;
    case 6: RankRecords<6>(keys); break;
    default: RankRecords<7>(keys); break;
    }
    missing_ = static_cast<std::uint32_t>(count_);
    FillSlots(count_);
    builtVersion_ = rows.Version();
    std::copy(keys, keys + count, builtKeys_);
    builtKeyCount_ = count;
    ready_ = true;
    return true;
}

bool SortRanks::SameKeys(const SortKey* keys, int count) const
{
    if (count != builtKeyCount_)
        return false;
    for (int k = 0; k < count; ++k)
        if (keys[k].type != builtKeys_[k].type || keys[k].direction != builtKeys_[k].direction)
            return false;
    return true;
}

// Along the chain, so the first row of a key that several rows carry is the one ranked.
void SortRanks::FillSlots(std::size_t rows)
{
    std::memset(static_cast<void*>(slots_), 0, slotCapacity_ * sizeof(Slot));
    std::size_t mask = slotCapacity_ - 1;
    for (std::size_t i = 0; i < rows; ++i) {
        LONG key = keys_[i];
        std::size_t at = RowIndex::Spread(key) & mask;
        while (slots_[at].rank && slots_[at].key != key)
            at = (at + 1) & mask;
        if (!slots_[at].rank)
            slots_[at] = Slot{key, ranks_[i] + 1};
    }
}
