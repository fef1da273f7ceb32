"""Pictures and animations of the heroine, the monsters, the effects and the interface."""
