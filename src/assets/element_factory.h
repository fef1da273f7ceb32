#pragma once
// Builders for custom text elements: a tag whose name is registered in
// assets::optionalObjectKeys is turned into an element by its factory.

#include <memory>
#include <string>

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
