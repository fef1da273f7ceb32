"""The room's box world as the game sees it: inclusive box overlap and the
one-axis-at-a-time walking step shared by the girl and the monsters."""
from dataclasses import dataclass, field


@dataclass
class Box:
    name: str
    x: int
    y: int
    z: int
    sx: int
    sy: int
    sz: int

    def overlaps(self, o: "Box") -> bool:
        if o is self:
            return False
        return (self.x - self.sx <= o.x + o.sx and self.x + self.sx >= o.x - o.sx
                and self.y <= o.y + o.sy and self.y + self.sy >= o.y
                and self.z - self.sz <= o.z + o.sz and self.z + self.sz >= o.z - o.sz)

    def gap_sum(self, o: "Box") -> int:
        """Summed positive gaps per axis; the girl may examine a thing below 20."""
        total = 0
        for c, s, oc, os_ in ((self.x, self.sx, o.x, o.sx), (self.y, self.sy, o.y, o.sy),
                              (self.z, self.sz, o.z, o.sz)):
            gap = abs(c - oc) - (s + os_)
            if gap > 0:
                total += gap
        return total

    def is_near(self, o: "Box") -> bool:
        return self.gap_sum(o) < 20


WALKER_SIZES = {
    "heroine": (5, 25, 5),
    "enemy1": (3, 20, 3),
    "enemy3": (6, 25, 6),
    "enemy5": (15, 40, 15),
}


@dataclass
class Walker:
    box: Box
    speed: int
    target: tuple = field(default=(0, 0))

    def free(self, others) -> bool:
        return not any(self.box.overlaps(o) for o in others)

    def step(self, others) -> None:
        """One frame of walking toward the target."""
        b = self.box
        tx, tz = self.target
        if b.x == tx and b.z == tz:
            return
        dx, dz = tx - b.x, tz - b.z
        step_x = 1 if abs(dx) == 1 else self.speed
        step_z = 1 if abs(dz) == 1 else self.speed
        sgn_x = 1 if dx > 0 else -1
        sgn_z = 1 if dz > 0 else -1

        def try_x():
            b.x += sgn_x * step_x
            if self.free(others):
                return True
            b.x -= sgn_x * step_x
            return False

        def try_z():
            b.z += sgn_z * step_z
            if self.free(others):
                return True
            b.z -= sgn_z * step_z
            return False

        if abs(dx) > 0 and (abs(dx) < abs(dz) or dz == 0):
            if try_x():
                return
        if abs(dz) > 0 and try_z():
            return
        if abs(dx) > 0 and try_x():
            return
        self.target = (b.x, b.z)

    def walk(self, target, others, budget=100000):
        """Walks until arrival or until stuck; returns the frames used."""
        self.target = target
        frames = 0
        while (self.box.x, self.box.z) != self.target and frames < budget:
            self.step(others)
            frames += 1
        return frames
