#pragma once
// Builders for custom text elements: a tag whose name is registered in
// assets::optionalObjectKeys is turned into an element by its factory.

#include <memory>
#include <string>

#include "assets/registries.h"

namespace adstr {

class AdvancedStringObject;

class ElementFactory {
  public:
    virtual ~ElementFactory() = default;
    // Builds the element for the tag's argument text; null adds nothing
    // (what a factory that does not override this gives).
    virtual std::unique_ptr<AdvancedStringObject> build(const std::string& arg);
};

}  // namespace adstr

namespace assets {

// The factories by tag name. It keeps the name of the registries it belongs
// with (registries.h) but lives here, with the builders it holds, since only
// marked-up text uses it.
extern Registry<std::unique_ptr<adstr::ElementFactory>> optionalObjectKeys;

}  // namespace assets
