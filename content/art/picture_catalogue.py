"""Every picture of the game, from the drawing modules beside this file."""
import importlib

MODULES = ["pets", "pieces", "ui", "grownups", "scenery", "particles", "adverts", "stickers",
           "crosspromo", "children"]


def all_pictures():
    for name in MODULES:
        yield from importlib.import_module(name).pictures()

