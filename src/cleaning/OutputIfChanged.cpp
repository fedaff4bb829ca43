/*
 * Decides at commit between dropping the output and committing it.
 */
#include "OutputIfChanged.h"

namespace lotmend {

void OutputIfChanged::Commit() {
    if (unchanged_())
        output_.reset();
    else
        output_->Commit();
}

}  // namespace lotmend
