#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/registries.h"
#include "text/element_factory.h"

namespace {

TEST(AssetsRegistry, FirstRegistrationWinsAndKeysKeepTheirOrder) {
    int normal = 1;
    int other = 2;
    assets::Registry<int*> registry;
    registry.add("normal", &normal);
    registry.add("bold", &other);
    registry.add("normal", &other);
    EXPECT_EQ(registry.get("normal"), &normal);
    EXPECT_EQ(registry.keys(), (std::vector<std::string>{"normal", "bold"}));
    registry.remove("normal");
    EXPECT_FALSE(registry.contains("normal"));
    EXPECT_EQ(registry.keys(), std::vector<std::string>{"bold"});
    registry.remove("missing");
    EXPECT_EQ(registry.keys().size(), 1u);
}

class CountedFactory : public adstr::ElementFactory {
  public:
    explicit CountedFactory(int& destroyed) : destroyed_(destroyed) {}
    ~CountedFactory() override { ++destroyed_; }

  private:
    int& destroyed_;
};

TEST(AssetsRegistry, ClearDestroysEveryFactory) {
    int destroyed = 0;
    assets::Registry<std::unique_ptr<adstr::ElementFactory>> registry;
    registry.add("shake", std::make_unique<CountedFactory>(destroyed));
    registry.add("wave", std::make_unique<CountedFactory>(destroyed));
    registry.clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(registry.keys().empty());
    EXPECT_FALSE(registry.contains("shake"));
}

TEST(AssetsTables, FontKeysPointAtTheFirstTwoFonts) {
    assets::fontKeys.clear();
    assets::RegisterFontKeys();
    assets::RegisterFontKeys();
    EXPECT_EQ(assets::fontKeys.keys(), (std::vector<std::string>{"normal", "bold"}));
    EXPECT_EQ(assets::fontKeys.get("normal"), &assets::fonts[0]);
    EXPECT_EQ(assets::fontKeys.get("bold"), &assets::fonts[1]);
    assets::fontKeys.clear();
}

}  // namespace
