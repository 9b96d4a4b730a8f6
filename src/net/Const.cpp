#include "net/Const.h"

namespace zephyl {

std::string Const::desKey;

}  // namespace zephyl
