#include <iostream>
#include <string>
#include <vector>

#include "host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  torva_host::Options options;
  std::string error;
  if (!torva_host::parse_arguments(args, options, error)) {
    std::cerr << "torva: " << error << "\n\n" << torva_host::usage();
    return 2;
  }
  if (options.help) {
    std::cout << torva_host::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "torva " << TORVA_VERSION_TEXT << "\n";
    return 0;
  }
  return torva_host::run(options);
}
