"""Makes the rooms: the stage maps data/stages/*.mls, the room pictures
data/images/map/*.png and the furniture and prop pictures under
data/images/object/, from the room descriptions in content/rooms/.

Each picture is drawn from the box of the object that shows it, and its anchor
is written into the map, so picture and box always agree. The route table
content/routes/routes.txt is checked against the rooms while building: a
scripted walk that a box would stop fails the build."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def _has_pillow() -> bool:
    try:
        import PIL  # noqa: F401
        import numpy  # noqa: F401
    except ImportError:
        return False
    return True


def _interpreter_with_pillow():
    """The build may run under a Python without Pillow; find one that has it."""
    for candidate in ("/usr/bin/python3", shutil.which("python3") or "", "/usr/local/bin/python3"):
        if not candidate or not os.path.exists(candidate):
            continue
        if os.path.realpath(candidate) == os.path.realpath(sys.executable):
            continue
        probe = subprocess.run([candidate, "-c", "import PIL, numpy"], capture_output=True)
        if probe.returncode == 0:
            return candidate
    return None


def build(content_dir: Path, out_dir: Path) -> None:
    if not _has_pillow():
        other = _interpreter_with_pillow()
        if other is None:
            raise RuntimeError("making the rooms needs Pillow and numpy (python3-pil, python3-numpy)")
        subprocess.run([other, str(HERE / "build_data.py"), "--content", str(content_dir),
                        "--out", str(out_dir), "--only", "make_rooms"], check=True)
        return
    if str(HERE) not in sys.path:
        sys.path.insert(0, str(HERE))
    from rooms import make
    make.build_all(Path(content_dir), Path(out_dir))
