/*
 * Thin operations on the vector of records. Insert and RemoveFirst rely on their callers' range
 * checks, Clear also frees the capacity, and MapWords rewrites one channel's word while leaving
 * separator records as they are.
 */
#include "instruments/trend_records.h"

void TTrendRecords::Insert(int index, int count, const TTrendRecord &record)
{
    m_records.insert(m_records.begin() + index, static_cast<std::size_t>(count), record);
}

void TTrendRecords::RemoveFirst(int n)
{
    m_records.erase(m_records.begin(), m_records.begin() + n);
}

void TTrendRecords::Clear()
{
    m_records.clear();
    m_records.shrink_to_fit();
}

void TTrendRecords::MapWords(int k, const std::function<std::uint16_t(std::uint16_t)> &map)
{
    for (TTrendRecord &record : m_records) {
        if (!IsSeparator(record))
            record.Word[k] = map(record.Word[k]);
    }
}
