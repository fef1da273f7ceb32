#!/usr/bin/env python3
"""Makes the game's data folder from the sources in content/ (placeholder until the real data lands)."""
import argparse
import os


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)


if __name__ == "__main__":
    main()
