"""Quality checks shared by the build and the standalone checker."""
import numpy as np

from . import dsp


def wrap_jump(x: np.ndarray) -> float:
    """How far the step from the last sample to the first stands out among the
    loop's ordinary sample-to-sample steps (1.0 = as large as the biggest)."""
    steps = np.abs(np.diff(x))
    return float(abs(x[0] - x[-1]) / (np.max(steps) + 1e-12))


def edge_level(x: np.ndarray) -> float:
    """The larger of the first and last sample, as a fraction of the peak."""
    return float(max(abs(x[0]), abs(x[-1])) / (np.max(np.abs(x)) + 1e-12))


def problems(name: str, x: np.ndarray, loop: bool) -> list:
    found = []
    if len(x) == 0:
        return [f"{name}: empty"]
    peak = dsp.peak_dbfs(x)
    if peak < -30:
        found.append(f"{name}: nearly silent (peak {peak:.1f} dBFS)")
    if peak > -0.1:
        found.append(f"{name}: clips (peak {peak:.2f} dBFS)")
    if loop:
        if wrap_jump(x) > 0.5:
            found.append(f"{name}: audible jump at the loop point ({wrap_jump(x):.2f})")
    elif edge_level(x) > 0.01:
        found.append(f"{name}: starts or ends abruptly ({edge_level(x):.3f} of peak)")
    return found


def figures(x: np.ndarray) -> str:
    return (f"{len(x) / dsp.RATE:6.2f} s  peak {dsp.peak_dbfs(x):6.1f} dBFS  "
            f"rms {dsp.rms_dbfs(x):6.1f} dBFS")
