-- options: --no-raster
-- fails: SCRIPT RUNTIME ERROR.*game:1: broken
game("coroutine_resume(coroutine.create(function() error('broken') end))")
-- Catching it here does not save the run.
pcall(frames, 1)
