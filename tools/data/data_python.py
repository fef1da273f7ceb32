"""The data tools need numpy and Pillow. A python3 found first on PATH (a version
manager's, say) may lack them while Debian's has both, so a tool started under
the wrong one restarts itself once under an interpreter that has them."""
import os
import shutil
import subprocess
import sys


def _usable(python: str) -> bool:
    probe = subprocess.run([python, "-c", "import numpy, PIL"], capture_output=True)
    return probe.returncode == 0


def ensure_data_python() -> None:
    """Returns when this interpreter can import numpy and PIL; otherwise re-runs the
    current command under one that can, or stops with a message naming the packages."""
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
        return
    except ImportError:
        pass
    for candidate in ("/usr/bin/python3", shutil.which("python3") or "", "/usr/local/bin/python3"):
        if not candidate or not os.path.exists(candidate):
            continue
        if os.path.realpath(candidate) == os.path.realpath(sys.executable):
            continue
        if _usable(candidate):
            os.execv(candidate, [candidate, *sys.argv])
    sys.exit("the data tools need numpy and Pillow (Debian packages python3-numpy, python3-pil)")
