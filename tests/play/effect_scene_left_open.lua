-- args: effects
-- options: --no-raster
-- The run ends while the effect test scene is still up, with an effect playing: the program's end
-- takes the scene's sprites down after everything else, and nothing is touched once it is gone.
frames(30)
effect(36)
frames(30)
