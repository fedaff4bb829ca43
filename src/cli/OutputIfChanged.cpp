/*
 * Commits the wrapped output, or drops it uncommitted when unchanged_() holds.
 */
#include "OutputIfChanged.h"

void OutputIfChanged::Commit() {
    if (unchanged_())
        output_.reset();
    else
        output_->Commit();
}
