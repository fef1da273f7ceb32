"""Rooms: the stage maps, the room and furniture pictures and the route check."""
