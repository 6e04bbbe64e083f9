"""Regenerates every SVG under content/Graphic, the rigs and MANIFEST.md."""
import lib
import rigs
import knight
import ui
import enemies
import fx
import world
import pets
import manifest

MODULES = [knight, ui, enemies, fx, world, pets]

if __name__ == "__main__":
    for m in MODULES:
        m.build()
        if hasattr(m, "rig"):
            m.rig()
    rigs.emit()
    manifest.main()
    print("wrote %d sprites, %d rigs" % (len(lib.REGISTRY), len(rigs.RIGS)))
