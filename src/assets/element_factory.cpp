/*
 * The base factory's build ignores its argument and returns null.
 */
#include "assets/element_factory.h"

#include "text/advanced_string.h"

namespace adstr {

std::unique_ptr<AdvancedStringObject> ElementFactory::build(const std::string&) {
    return nullptr;
}

}  // namespace adstr
