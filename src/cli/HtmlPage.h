#pragma once

#include <string>

#include "RunPlan.h"

// Why the page of --html cannot be written to `page` for this run, in the user's language;
// empty when it can. A page never replaces a file of the run, nor any file that is not
// itself an HTML page: a survey named by mistake stays as it is.
std::string PageTargetError(const std::string& page, const lotmend::run::Plan& plan);
