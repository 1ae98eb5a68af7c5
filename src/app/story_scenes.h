#pragma once

/// Has the scenario engine end the battle, the camp, the title, the garden and the staff roll with
/// the story they stood under.
void ConnectStoryScenes();

/// Ends every scene that a story runs, with what it still plays and holds.
void EndStoryScenes();
