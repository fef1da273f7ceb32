#pragma once
// Factories registered under a tag name; marked-up text asks them to build a
// text element from the tag's argument.

namespace adstr {

class ElementFactory {
  public:
    virtual ~ElementFactory() = default;
};

}  // namespace adstr
