-- From the next run on, the cursor is part of the picture.
game("_setregistry('HWCursor', 0)")
