/*
 * Declares the scene-building functions, all with the signature that Engine::addScene takes as its
 * callback.
 */
#pragma once

namespace parkade {

class Engine;

void buildStartupScene(Engine& engine);
void buildMenuScene(Engine& engine);
void buildLevelScene(Engine& engine);
void buildGarageScene(Engine& engine);
void buildFileSelectorDemoScene(Engine& engine);

}  // namespace parkade
