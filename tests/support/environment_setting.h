#pragma once
// Sets or unsets an environment variable for the life of the object (and
// so for the programs a test starts meanwhile), then puts it back as it was.
#include <cstdlib>
#include <optional>
#include <string>

class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvironmentSetting() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};
