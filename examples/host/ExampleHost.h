#pragma once
#include "HostArguments.h"

#include <ostream>

// Starts the library on the stand-in run time as the given product, lets the
// run time deliver a short scripted exchange, answers it, and shuts down,
// printing to out what crosses the library's boundary in both directions and
// the log lines. Answers the process exit code.
int RunExampleHost(const HostArguments& arguments, std::ostream& out);
