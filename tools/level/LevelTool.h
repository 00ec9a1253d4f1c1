#pragma once
// ringmerge-level: checks, solves and generates level files. RunLevelTool is the whole program;
// main() passes argv, tests call it with their own streams.
//
//   std::ostringstream out, err;
//   int code = RunLevelTool({"check", "assets/levels/Level1.json", "--json"}, out, err);
//
// Exit codes: 0 all good, 1 a level is invalid, not winnable or too big to prove, 2 bad usage.

#include <ostream>
#include <string>
#include <vector>

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of --help, difficulty figures included.
std::string LevelToolHelp();
