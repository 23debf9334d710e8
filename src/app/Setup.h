#pragma once

namespace parkade {

class Application;
class ScenarioRunner;

// Each platform area wires itself into the application in its own file, so the Application
// constructor stays a list of calls. Called after the saved state and before the first scene.
void installServices(Application& app);
void installPhysics(Application& app);
void installGui(Application& app);

// Scenario commands of the same areas.
void addAdsCommands(ScenarioRunner& runner);
void addLevelCommands(ScenarioRunner& runner);
void addGuiCommands(ScenarioRunner& runner);

}  // namespace parkade
