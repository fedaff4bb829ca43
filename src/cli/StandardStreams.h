#pragma once

#include <cstddef>
#include <string>

#include "ByteSink.h"
#include "ByteSource.h"

// Standard input as the input of a run: read once, whole, as a pipe must be.
class StandardInput final : public lotmend::ByteSource {
public:
    StandardInput();

    // Raises lotmend::Exception when standard input cannot be read.
    std::size_t Read(char* into, std::size_t size) override;
};

// Standard output as the output of a run: the cleaned bytes, unchanged.
class StandardOutput final : public lotmend::ByteSink {
public:
    StandardOutput();

    // Both raise lotmend::Exception when standard output cannot be written.
    void Write(const char* data, std::size_t size) override;
    void Commit() override;
};

// Puts out what standard output still holds: the line that says why some of what was written
// there was lost, in the user's language; empty when all of it went out.
std::string StandardOutputError();
