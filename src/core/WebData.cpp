/*
 * Numbers exchanges by taking, then advancing, a counter shared by the records.
 */
#include "core/WebData.h"

namespace zephyl {

std::int32_t WebData::webSendIndex = 1;

WebData::WebData() : webNumber(webSendIndex++) {}

}  // namespace zephyl
