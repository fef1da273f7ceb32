"""Synthesis of the game's sound effects and music loops."""
