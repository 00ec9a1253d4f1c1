#pragma once
// Command-line options of one command: positional words and "--name value" / "--flag".
// Every mistake becomes one sentence naming the option.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Arguments {
public:
    // `valued` options take the next word as their value; `flags` take none.
    Arguments(const std::vector<std::string>& words, const std::set<std::string>& valued,
              const std::set<std::string>& flags);

    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty(); }
    const std::vector<std::string>& positional() const { return positional_; }
    bool Flag(const std::string& name) const { return flags_.count(name) > 0; }
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    // A whole number in [min, max]; `fallback` when absent. Records an error otherwise.
    long long Integer(const std::string& name, long long fallback, long long min, long long max);
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    double Number(const std::string& name, double fallback, double min, double max);

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
    std::set<std::string> flags_;
    std::string error_;
};
