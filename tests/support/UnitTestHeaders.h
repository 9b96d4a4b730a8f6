#pragma once

// What nearly every unit test includes, compiled once per build tree (see zephyl_test_code in
// cmake/ZephylHelpers.cmake). Tests still include what they use; this only makes it cheap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>
