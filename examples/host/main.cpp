// The example host: runs the library on the stand-in run time and prints what
// crosses its boundary. See HostUsage() for the arguments.

#include "ExampleHost.h"
#include "HostArguments.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const char* pszProgram = argc > 0 ? argv[0] : "ky-example-host";
  std::string sError;
  auto arguments =
      ParseHostArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), sError);
  if (!arguments) {
    std::cerr << pszProgram << ": " << sError << "\n" << HostUsage(pszProgram);
    return 2;
  }
  if (arguments->bHelp) {
    std::cout << HostUsage(pszProgram);
    return 0;
  }
  return RunExampleHost(*arguments, std::cout);
}
