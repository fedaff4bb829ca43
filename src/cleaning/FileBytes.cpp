/*
 * Gathers bytes from a reader into one buffer that doubles whenever it fills.
 */
#include "FileBytes.h"

#include <cstring>

namespace lotmend {

FileBytes ReadAllBytes(std::size_t expectedSize, const ReadSome& read) {
    std::size_t capacity = expectedSize == 0 ? 1 << 16 : expectedSize;
    std::unique_ptr<char[]> data(new char[capacity]);
    std::size_t size = 0;
    for (;;) {
        // Growing comes before reading, since a read without room would pass for the end: 100
        // expected bytes fill 100, then 200 are allocated.
        if (size == capacity) {
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), data.get(), size);
            data = std::move(larger);
            capacity *= 2;
        }
        const std::size_t got = read(data.get() + size, capacity - size);
        if (got == 0) break;
        size += got;
    }
    return FileBytes(std::move(data), size);
}

}  // namespace lotmend
