#pragma once
#include <string>

// Finds the game's content before a verb that reads it runs (the verbs whose options include
// --content-dir; `given` is its value, empty when not given). Returns -1 to go on, or the exit
// code after printing one message naming every place looked.
int UseContent(const std::string& given);
