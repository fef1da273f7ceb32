"""Makes the rooms: the stage maps data/stages/*.mls, the room pictures
data/images/map/*.png and the furniture and prop pictures under
data/images/object/, from the room descriptions in content/rooms/.

Each picture is drawn from the box of the object that shows it, and its anchor
is written into the map, so picture and box always agree. The route table
content/routes/routes.txt is checked against the rooms while building: a
scripted walk that a box would stop fails the build."""
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent


def build(content_dir: Path, out_dir: Path) -> None:
    if str(HERE) not in sys.path:
        sys.path.insert(0, str(HERE))
    from rooms import make
    make.build_all(Path(content_dir), Path(out_dir))
