/*
 * Builds the write-fault error raised for a changed output, naming its path.
 */
#include "OutputChanged.h"

#include "FileErrorTexts.h"

namespace lotmend::run {

EOutputChanged::EOutputChanged(const std::filesystem::path& path)
    : EInOutError(kWriteFault, messages::OutputChangedText(FileText(path))) {}

}  // namespace lotmend::run
