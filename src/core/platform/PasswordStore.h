#pragma once

#include <string>

namespace sonorith {

// Passwords the learner asked the program to keep live in the system keyring,
// never in a settings file. Where no keyring is reachable nothing is kept and
// nothing is found; the calls wait a few seconds at most.
class PasswordStore {
public:
    static bool Save(const std::string& key, const std::string& password);
    static bool Load(const std::string& key, std::string& password);
    static void Remove(const std::string& key);
    static bool Available();
};

} // namespace sonorith
