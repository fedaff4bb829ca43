#pragma once

#include <filesystem>

#include "Errors.h"

namespace lotmend::run {

// What stands at an output is no longer what the run was planned and asked for (a file
// appeared there, or another took its place): it is not replaced.
class EOutputChanged final : public EInOutError {
public:
    explicit EOutputChanged(const std::filesystem::path& path);
};

}  // namespace lotmend::run
