#pragma once
// The engine's only lasting state: the main and prior-year connection strings of the calling
// thread. Every calculation that reads the database reads through the thread's kept connection on
// the main one; no calculation reads the prior-year one.
#include <string>

namespace corvanta::calc {

void SetConnectionString(const std::string& value);
std::string GetConnectionString();
void SetPYConnectionString(const std::string& value);
std::string GetPYConnectionString();

}  // namespace corvanta::calc
