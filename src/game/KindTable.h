// Lookups in the constant tables of card kinds: one row per enumerator, each naming the
// tag its cards report.
#pragma once

#include <cstddef>

// The row of enumerator `index`, or the fallback row for a value outside the table.
template <class Kind, size_t N>
const Kind& rowOf(const Kind (&table)[N], size_t index, size_t fallback) {
    return index < N ? table[index] : table[fallback];
}

// The first row whose cards report `tag`, or null when none does.
template <class Kind, size_t N>
const Kind* rowWithTag(const Kind (&table)[N], int tag) {
    for (const Kind& kind : table)
        if (kind.tag == tag) return &kind;
    return nullptr;
}
