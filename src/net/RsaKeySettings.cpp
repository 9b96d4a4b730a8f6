/*
 * Defines the two key texts, both empty until something assigns them.
 */
#include "net/RsaKeySettings.h"

namespace zephyl {

std::string RsaKeySettings::RsaPublicKeyPem;
std::string RsaKeySettings::RsaPrivateKeyPem;

}  // namespace zephyl
