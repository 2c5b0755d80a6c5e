#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace platform {
namespace {

TEST(Camera, MainIsTheTaggedActiveCameraElseTheFirstActiveOne) {
    World world;
    EXPECT_EQ(nullptr, Camera::Main(world));

    Camera* first = world.CreateObject("Overview")->AddComponent<Camera>();
    GameObject* eyes = world.CreateObject("MainCamera");
    Camera* tagged = eyes->AddComponent<Camera>();
    EXPECT_EQ(first, Camera::Main(world));

    eyes->SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(tagged, Camera::Main(world));

    eyes->SetActive(false);
    EXPECT_EQ(first, Camera::Main(world));
    first->SetEnabled(false);
    EXPECT_EQ(nullptr, Camera::Main(world));

    // A camera that draws into a picture (a menu's display) is never the one the world is
    // seen from.
    eyes->SetActive(true);
    eyes->GetComponent<Camera>()->targetTexture =
        Pictures::RegisterRenderTarget("Displays/A", 8, 8);
    EXPECT_EQ(nullptr, Camera::Main(world));
}

}  // namespace
}  // namespace platform
