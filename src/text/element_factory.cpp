/*
 * Defines the registry of tag factories, and a default build that returns null so the tag adds
 * nothing.
 */
#include "text/element_factory.h"

#include "text/advanced_string.h"

namespace adstr {

std::unique_ptr<AdvancedStringObject> ElementFactory::build(const std::string&) {
    return nullptr;
}

}  // namespace adstr

namespace assets {

Registry<std::unique_ptr<adstr::ElementFactory>> optionalObjectKeys;

}  // namespace assets
