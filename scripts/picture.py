"""Draws one DXF drawing as a PNG about 1600 pixels wide, as docs/viewing.md shows a sheet with
ezdxf's drawing add-on: the texts in WenQuanYi Zen Hei, the notes' \\U+XXXX escapes decoded and the
dimensions drawn by ezdxf itself (the drawings leave their geometry to the CAD program).

    /usr/bin/python3 scripts/picture.py <drawing.dxf> <picture.png>
"""
import logging
import sys

import ezdxf
import matplotlib
from ezdxf.addons.drawing import matplotlib as drawing
from ezdxf.lldxf.encoding import decode_dxf_unicode

WIDTH_PIXELS = 1600
DPI = 300


def main(dxf_path, png_path):
    matplotlib.rcParams["font.sans-serif"] = ["WenQuanYi Zen Hei", "DejaVu Sans"]
    # matplotlib warns again and again that a font family "wqy-zenhei" is not found, although it
    # draws the texts in WenQuanYi Zen Hei all the same: the warning says nothing to act on.
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
    doc = ezdxf.readfile(dxf_path)
    for text in doc.modelspace().query("TEXT MTEXT"):
        text.dxf.text = decode_dxf_unicode(text.dxf.text)
    for dimension in doc.modelspace().query("DIMENSION"):
        dimension.override().render()
    # A height of 0 keeps the drawing's aspect ratio.
    drawing.qsave(doc.modelspace(), png_path, dpi=DPI, size_inches=(WIDTH_PIXELS / DPI, 0))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
