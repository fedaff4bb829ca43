#pragma once

#include <cstddef>

namespace lotmend {

// Keeps a mapped input from ending the program when another program cuts the file short
// while it is read: a read of the mapping past the file's new end raises SIGBUS. For a fault
// inside a watched mapping, the rest of the mapping is covered with zero pages, the mapping
// is marked and the read goes on (its bytes can no longer be trusted); any other SIGBUS is
// left to the handler that stood before, or to the default action.

// Watches the mapping [start, start + size) until UnwatchMapping. Returns its slot, or -1
// when every slot is taken.
int WatchMapping(const void* start, std::size_t size);
// Whether a read of the mapping in `slot` has faulted.
bool MappingFaulted(int slot);
void UnwatchMapping(int slot);

}  // namespace lotmend
