#pragma once

namespace parkade {

class Registry;

// Object fields of the camera behaviours, by name.
void registerCameraClasses(Registry& registry);

}  // namespace parkade
