"""The bridgedraw library from Python: its drawing routines, called with str names.

    import bridgedraw
    library = bridgedraw.Library()            # libbridgedraw.so.1, where the loader finds it
    library.DrawSlabBridge("板桥.dxf")         # Outcome.WRITTEN_WHOLE

Each routine of include/bridgedraw.h is a method of the same name. It takes a str, which it
passes as GBK (UnicodeEncodeError for a character GBK lacks), and returns how the routine ended:
Outcome.WRITTEN_WHOLE, or Outcome.WRITTEN_WITH_PROBLEMS when an input was reported on the
console. A routine that did not write its drawing whole raises NotWrittenError. The routines
work in the current directory, as the library's do.
"""

import ctypes
import enum

__all__ = ["Library", "NotWrittenError", "Outcome"]

# The routines of the library, each taking one file name.
_ROUTINES = ("DrawArchAxis", "DrawSlabBridge", "DrawSteelBox", "DrawTest", "DrawTest1", "ReadPolyLine")


class Outcome(enum.IntEnum):
    """How a routine ended; the values of LastDrawingOutcome."""

    WRITTEN_WHOLE = 0  # every output written whole, from inputs read clean
    WRITTEN_WITH_PROBLEMS = 1  # every output written whole, but an input was reported
    NOT_WRITTEN = 2  # refused, ended by an error, or an output not written whole


class NotWrittenError(Exception):
    """A routine ended as Outcome.NOT_WRITTEN; its messages are on the console."""

    def __init__(self, routine, name):
        super().__init__(f"{routine}({name!r}): {Outcome.NOT_WRITTEN.name}")
        self.routine = routine
        self.name = name
        self.outcome = Outcome.NOT_WRITTEN


class Library:
    """The shared library, loaded from `path` (a file, or a name the dynamic loader looks up)."""

    def __init__(self, path="libbridgedraw.so.1"):
        self._library = ctypes.CDLL(path)
        for routine in _ROUTINES:
            function = getattr(self._library, routine)
            function.argtypes = [ctypes.c_char_p]
            function.restype = None
        self._library.LastDrawingOutcome.argtypes = []
        self._library.LastDrawingOutcome.restype = ctypes.c_int

    def _run(self, routine, name):
        if not isinstance(name, str):
            raise TypeError(f"{routine} takes a str, not {type(name).__name__}")
        getattr(self._library, routine)(name.encode("gbk"))
        # Asked on the same thread: the outcome is kept per calling thread.
        outcome = Outcome(self._library.LastDrawingOutcome())
        if outcome is Outcome.NOT_WRITTEN:
            raise NotWrittenError(routine, name)
        return outcome

    def DrawArchAxis(self, name):
        """The arch axis sheet into Drawing/<name> and Doc/拱轴线坐标表.xlsx, from 基本数据.tcl."""
        return self._run("DrawArchAxis", name)

    def DrawSlabBridge(self, name):
        """The slab bridge into Drawing/<name>."""
        return self._run("DrawSlabBridge", name)

    def DrawSteelBox(self, name):
        """The steel box girder into Drawing/<name>."""
        return self._run("DrawSteelBox", name)

    def DrawTest(self, name):
        """The sample sheet of the annotation objects into Drawing/<name>."""
        return self._run("DrawTest", name)

    def DrawTest1(self, name):
        """The sheet of the header, tables and blocks into Drawing/<name>."""
        return self._run("DrawTest1", name)

    def ReadPolyLine(self, path):
        """The last polyline of colour 6 of the DXF file at `path` into Drawing/Polyline.dxf."""
        return self._run("ReadPolyLine", path)
